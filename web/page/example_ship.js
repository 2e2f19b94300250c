// The example ship the Debian package has (docs/SHIP.SPT), which shipdemo
// finds in drive C: on a visitor's first visit, so that it flies at once.
// The bundle holds its bytes (esbuild's binary loader).

import ship from "../../docs/SHIP.SPT";
import { programName, say } from "../../backends/web/page/status.js";
import { offerFirstFiles } from "../../backends/web/page/store_first_files.js";

if (programName === "shipdemo") {
    offerFirstFiles([{ name: "SHIP.SPT", bytes: ship }], () => {
        say("Drive C: had no SHIP.SPT: the example ship is there now.");
    });
}
