// Run inside the program's module before it starts: loads the page's own
// modules (web/page/page.js, with the devices of backends/web/page/) while
// the WebAssembly compiles, hands them the program's memory and exported
// functions, and holds the program back until they are ready. The C++ side
// reaches what they build as Module.page (web_backend.cpp).

/* global Module, FS, HEAPU8, UTF8ToString, stringToUTF8, lengthBytesUTF8, _malloc, _free,
   _web_key_down, _web_page_constants, _web_sprite_pixels, _web_picture_to_spt, _web_transfer_message,
   _web_transfer_width, _web_transfer_height, _web_transfer_pixels, _web_transfer_spt,
   _web_transfer_spt_size, _web_check_picture_size, _web_store_name, _web_transfer_name, _web_file_arrived,
   addRunDependency, removeRunDependency, abort */

(() => {
    // Each by a function: the memory's view changes when it grows, and the
    // exports are filled in once the module is instantiated.
    const runtime = {
        heap: () => HEAPU8,
        malloc: (size) => _malloc(size),
        free: (address) => _free(address),
        readText: (address) => UTF8ToString(address),
        writeText: (text, address, size) => stringToUTF8(text, address, size),
        textSize: (text) => lengthBytesUTF8(text),
        files: () => FS,
        constants: () => UTF8ToString(_web_page_constants()),
        keyDown: (code, key, modifiers) => _web_key_down(code, key, modifiers),
        spritePixels: (name, bytes, size) => _web_sprite_pixels(name, bytes, size),
        pictureToSpt: (name, rgba, width, height, nearest) => _web_picture_to_spt(name, rgba, width, height, nearest),
        checkPictureSize: (name, width, height) => _web_check_picture_size(name, width, height),
        storeName: (name) => _web_store_name(name),
        transferName: () => _web_transfer_name(),
        fileArrived: (path) => _web_file_arrived(path),
        transferMessage: () => _web_transfer_message(),
        transferWidth: () => _web_transfer_width(),
        transferHeight: () => _web_transfer_height(),
        transferPixels: () => _web_transfer_pixels(),
        transferSpt: () => _web_transfer_spt(),
        transferSptSize: () => _web_transfer_spt_size(),
    };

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

    Module["preRun"] = (Module["preRun"] || []).concat(() => {
        addRunDependency("page");
        loaded.then((modules) => {
            page = modules.start(runtime);
            Module["page"] = page;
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
    // Read by the runtime as it starts, before the modules are there.
    Module["printErr"] = (text) => {
        if (page) page.report(text);
        console.warn(text);
    };
})();
