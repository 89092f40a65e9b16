package com.velmora.game;

// The harness library's natives: make the game reach out as its buttons do, and read its state.
// The app never has them; they live outside libvelmora.so.
public class HarnessProbe {
    public native void nativeTestOpenUrl(String address);
    public native void nativeTestMailUs();
    public native void nativeTestPostToFacebook(String caption);
    public native void nativeTestUnusedBridge(String text);
    public native String nativeTestState();
    public native boolean nativeTestSaveFrame(String pngPath);
    public native void nativeTestOpenLevel(int world, int level, String driveIn);
    public native String nativeTestLayoutFaults();
}
