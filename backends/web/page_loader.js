// Run inside the program's module before it starts: loads the page's own
// modules (web/page/page.js, with the devices of backends/web/page/) while
// the WebAssembly compiles, hands them the program's memory and exported
// functions, and holds the program back until they are ready. The C++ side
// reaches what they build as Module.page (web_backend.cpp).

/* global Module, FS, HEAPU8, UTF8ToString, stringToUTF8, lengthBytesUTF8, _malloc, _free,
   addRunDependency, removeRunDependency, abort */

(() => {
    // Each by a function: the memory's view changes when it grows, and the
    // exports are filled in once the module is instantiated. The program's
    // own functions are at Module.calls, as the build's tables name them
    // (backends/web/page_calls.h, web/page_calls.h).
    const runtime = Object.assign({
        heap: () => HEAPU8,
        malloc: (size) => _malloc(size),
        free: (address) => _free(address),
        readText: (address) => UTF8ToString(address),
        writeText: (text, address, size) => stringToUTF8(text, address, size),
        textSize: (text) => lengthBytesUTF8(text),
        files: () => FS,
        constants: () => UTF8ToString(Module["calls"].pageConstants()),
    }, Module["calls"]);

    // The page began compiling the program (web/program.html).
    const compiled = window.programWasm;
    if (compiled) {
        Module["instantiateWasm"] = (imports, receive) => {
            compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive, abort);
            return {};
        };
    }

    const base = document.currentScript ? document.currentScript.src : location.href;
    const loaded = import(new URL("page/page.js", base).href);
    let page = null;

    // The runtime waits for the modules; they start once it is up (its
    // constructors run, so the program's calls may allocate), before main.
    let modules = null;
    Module["preRun"] = (Module["preRun"] || []).concat(() => {
        addRunDependency("page");
        // And for what they hold the start back for (their ready, a promise), if anything.
        const ready = loaded.then((loadedModules) => Promise.resolve(loadedModules.ready).then(() => loadedModules));
        ready.then((loadedModules) => {
            modules = loadedModules;
            removeRunDependency("page");
        }, (error) => {
            document.body.dataset.state = "failed";
            if (location.protocol === "file:") {
                document.getElementById("message").textContent = "This page runs only when a web server " +
                    "serves it: in the site's folder run python3 -m http.server --bind 127.0.0.1 8000 and " +
                    "open http://127.0.0.1:8000/" + location.pathname.split("/").pop() + " in the browser.";
            }
            console.error("the page's modules did not load:", error);
        });
    });
    Module["onRuntimeInitialized"] = () => {
        page = modules.start(runtime);
        Module["page"] = page;
    };
    // Read by the runtime as it starts, before the modules are there.
    Module["printErr"] = (text) => {
        if (page) page.report(text);
        console.warn(text);
    };
})();
