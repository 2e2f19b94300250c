// The one program of the web page: spredit or shipdemo, as the page asks.

#include "backends/web/run_in_page.h"
#include "demo/demo_loop.h"
#include "editor/editor.h"

int main() {
    return backends::web::run_in_page({{"spredit", editor::run_spredit}, {"shipdemo", demo::run_shipdemo}});
}
