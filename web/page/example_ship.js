// The example ship the Debian package has (docs/SHIP.SPT, which the site
// holds), put in drive C: on a visitor's first visit to shipdemo, so that it
// flies at once; fetched only then.

import { programName, say } from "../../backends/web/page/status.js";
import { offerFirstFiles } from "../../backends/web/page/store_first_files.js";

async function exampleShip() {
    const response = await fetch("SHIP.SPT");
    if (!response.ok) throw new Error(`the example ship: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
}

if (programName === "shipdemo") {
    offerFirstFiles([{ name: "SHIP.SPT", bytes: exampleShip }], () => {
        say("Drive C: had no SHIP.SPT: the example ship is there now.");
    });
}
