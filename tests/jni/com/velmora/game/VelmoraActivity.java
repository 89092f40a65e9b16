package com.velmora.game;

import java.util.ArrayList;
import java.util.List;

// Plays the app's activity: the two static methods the game relies on, recording each call.
// The bridge's other methods are left out on purpose, to show that the library does without.
public class VelmoraActivity {
    static final List<String> calls = new ArrayList<>();

    public static void openURL(String address) {
        calls.add("openURL " + address);
    }

    public static void OpenEmailUs(String text) {
        calls.add("OpenEmailUs " + text);
    }
}
