#pragma once

// Makes every earlier write of the settings store durable: after each write of the player's
// progress or switches, and before the app goes to the background. A store that cannot (a
// session kept in memory, a file that refuses) has logged why, once; its values stay with it
// for the session, the next flush tries again, and nothing is shown to the player.
void FlushStore();
