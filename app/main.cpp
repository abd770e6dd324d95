// toybox: the game collection's executable. See `toybox --help`.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

// The program name is left out of the arguments. A bad command line exits with 2, which sets it
// apart from the 1 of a failed run.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<app::AppOptions> options = app::AppOptions::Parse(arguments, error);
    if (!options) {
        std::cerr << "toybox: " << error << "\n";
        return 2;
    }
    return app::App(std::move(*options)).Run();
}
