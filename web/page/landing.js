// The landing page's script: the site kept for use offline from the first
// visit on, whichever page it starts with.

import { keepSiteOffline } from "./offline.js";

keepSiteOffline();
