// voltrex: the game's entry point. Everything happens in app::RunApp.
#include <string>
#include <vector>

#include "app/App.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::RunApp(args);
}
