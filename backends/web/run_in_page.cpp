/*
 * Picks a program by the name the page gives, opens the store, runs the program on a new
 * WebBackend and reports its exit code to the page before returning it.
 */
#include "backends/web/run_in_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "backends/web/web_backend.h"
#include "console/run.h"

// clang-format off
EM_JS(void, page_open_store, (), { Module.page.openStore(); });
// The result is allocated with malloc, one byte longer than the text for its terminator, and the
// caller must free it.
EM_JS(char*, page_program_name, (), {
    const name = Module.page.program;
    const size = lengthBytesUTF8(name) + 1;
    const address = _malloc(size);
    stringToUTF8(name, address, size);
    return address;
});
EM_JS(void, page_program_ended, (int exit_code), { Module.page.programEnded(exit_code); });
// clang-format on

namespace backends::web {

int run_in_page(const std::vector<PageProgram>& programs) {
    const std::unique_ptr<char, decltype(&std::free)> name(page_program_name(), &std::free);
    // The list must not be empty. If two entries share the name, the later one wins.
    const PageProgram* chosen = &programs.front();
    for (const PageProgram& program : programs) {
        if (program.name == name.get()) chosen = &program;
    }
    page_open_store();
    WebBackend backend;
    const int exit_code = console::run_program(backend, chosen->run);
    page_program_ended(exit_code);
    return exit_code;
}

}  // namespace backends::web
