/*
 * Gathers what SDL and the kernel report into DrawingFacts, then turns them into a Drawing without
 * further system calls. Because choose_drawing looks only at its argument, any combination of
 * facts can be given to it directly.
 */
#include "backends/sdl/drawing_choice.h"

#include <SDL.h>
#include <dirent.h>

#include <strings.h>
#include <cstring>

namespace backends::sdl {

Drawing choose_drawing(const DrawingFacts& facts) {
    // A renderer the user named outranks the other facts, even where there is no render node.
    if (!facts.named_renderer.empty()) {
        if (strcasecmp(facts.named_renderer.c_str(), "software") == 0) return Drawing::processor;
        // Only the first six letters count, so "opengles2" is taken as OpenGL too.
        if (strncasecmp(facts.named_renderer.c_str(), "opengl", 6) == 0) return Drawing::named_opengl;
        return Drawing::named_other;
    }
    if (facts.shows_nothing || !facts.render_node) return Drawing::processor;
    return Drawing::opengl;
}

bool opens_opengl_window(Drawing drawing) {
    return drawing == Drawing::opengl || drawing == Drawing::named_opengl;
}

bool has_render_node(const char* dri_directory) {
    DIR* directory = opendir(dri_directory);
    if (directory == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

bool shows_nothing(const char* video_driver) {
    return video_driver != nullptr &&
           (std::strcmp(video_driver, "offscreen") == 0 || std::strcmp(video_driver, "dummy") == 0);
}

DrawingFacts drawing_facts_here() {
    DrawingFacts facts;
    // A null hint must not reach the string assignment; the name then stays empty, meaning none
    // was named.
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) facts.named_renderer = named;
    facts.shows_nothing = shows_nothing(SDL_GetCurrentVideoDriver());
    facts.render_node = has_render_node("/dev/dri");
    return facts;
}

}  // namespace backends::sdl
