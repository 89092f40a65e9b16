#pragma once

// How large an image's pixel is on the game's screen.
enum class ImageScale {
    // The frame's height over the design's, as on a device: images fill any screen alike.
    FollowFrame,
    // One design unit whatever the frame, for tests that measure in image pixels.
    DesignUnits,
};

// Fits the 800 x 480 design space to the frame the engine's view has and records the screen's
// metrics and scale factors where the game's screens read them.
void FitScreenToFrame(ImageScale scale);
