#pragma once

// What a test driving the page may read of the game from the page's script, and nothing it
// could change; each returns JSON, valid until the next call:
//   Module.ccall("velmora_page_state", "string", [], [])
//     {"frames": steps run, "animating": false in the background, "paused": ...,
//      "level": null outside a level, else {"playing", "parked", "seconds", "crashes",
//      "car": [x, y, width, height] in design units, or null}}
//   Module.ccall("velmora_element_box", "string", ["string"], ["accObject.png"])
//     [left, top, width, height] in canvas pixels of the first element drawn with that image
//     wholly on the screen (in reading order), or null
extern "C" {
const char* velmora_page_state();
const char* velmora_element_box(const char* image);
}
