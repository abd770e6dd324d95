#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The engine's state as JSON text, read by tests and tools like an inspector: the scene's name
/// and frame; every object's path, tag, active flags, world position and point on screen under
/// the main camera; its components with every registered field (references as object paths); the
/// screen rectangle, text and fill of UI elements; the sounds played; the advertisement on screen;
/// and the stored settings.
std::string DumpScene(engine::Engine& engine);

}  // namespace app
