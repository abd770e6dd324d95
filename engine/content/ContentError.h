#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Bad content: names the file, the object path and the field, so one log line says it all.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& objectPath, const std::string& field,
                 const std::string& problem)
        : std::runtime_error(Format(file, objectPath, field, problem)) {}
    /// A line formatted before, as a remembered fault.
    explicit ContentError(const std::string& line) : std::runtime_error(line) {}

private:
    static std::string Format(const std::string& file, const std::string& objectPath,
                              const std::string& field, const std::string& problem) {
        std::string line = file;
        if (!objectPath.empty()) line += ": object '" + objectPath + "'";
        if (!field.empty()) line += ": field '" + field + "'";
        return line + ": " + problem;
    }
};

/// Templates that include each other, or nest too deep: the line names the whole chain, so it is
/// passed up as it is instead of being wrapped by every template on the way.
class TemplateChainError : public ContentError {
public:
    using ContentError::ContentError;
};

}  // namespace engine
