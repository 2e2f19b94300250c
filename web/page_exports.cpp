// The site's calls in the programs' module (web/page_calls.h names them):
// only what the page needs before a file comes in. The store's names and
// the links' codes are the transfer module's (web/transfer_exports.cpp).

#include "web/bring_in_limit.h"
#include "web/page_calls.h"

// The largest file the page brings in, in bytes.
double web_brought_in_limit() { return static_cast<double>(web::max_brought_in_bytes); }
