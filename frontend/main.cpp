// kitchen-runner: the desktop app. A portrait window drawing the game with OpenGL ES 3.0; the
// mouse (or a touch screen) is the finger. See AppOptions::Usage() for the command line.
#include <cstdio>

#include <SDL2/SDL.h>

#include "frontend/app/App.h"
#include "frontend/platform/AppOptions.h"

int main(int argc, char** argv) {
    frontend::AppOptions options;
    if (auto error = frontend::AppOptions::Parse(argc, argv, options)) {
        std::fprintf(stderr, "kitchen-runner: %s\n%s\n", error->c_str(), frontend::AppOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::puts(frontend::AppOptions::Usage());
        return 0;
    }
    SDL_SetMainReady();
    int code = 0;
    {
        frontend::App app(options);
        code = app.Run();
    }
    SDL_Quit();
    return code;
}
