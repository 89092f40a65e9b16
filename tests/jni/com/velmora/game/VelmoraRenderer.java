package com.velmora.game;

// The renderer's natives, as the app's GL renderer calls them.
public class VelmoraRenderer {
    public native void nativeSetPaths(String assetRoot, String dataDir);
    public native void nativeInit(int width, int height);
    public native void nativeRender();
    public native void nativeTouchesBegin(int id, float x, float y);
    public native void nativeTouchesMove(int id, float x, float y);
    public native void nativeTouchesEnd(int id, float x, float y);
    public native void nativeTouchesCancel(int id, float x, float y);
    public native void nativeBackKey();
    public native void nativeOnPause();
    public native void nativeOnResume();
    public native void nativeOnDestroy();
    public native boolean nativeHasEnded();
}
