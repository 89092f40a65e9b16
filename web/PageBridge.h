#pragma once

// The game's outside addresses on a page: a web address opens in a new tab, a mail in the
// browser's mail handler (mailto:). Registered after the host's own handlers, in their place.
void registerPageBridgeHandlers();
