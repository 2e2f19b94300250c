// The site for use without the network and as an installed app: registers
// the service worker (service_worker.js, beside the pages), which keeps the
// build's files. Where the page has no service workers (file://, an old
// browser) it runs as before.

export function keepSiteOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    const register = () => navigator.serviceWorker.register(new URL("../service_worker.js", import.meta.url))
        .catch((error) => console.warn("the site is not kept for use offline:", error.message));
    // After the page's own loading, which it would slow down.
    if (document.readyState === "complete") register();
    else window.addEventListener("load", register, { once: true });
}
