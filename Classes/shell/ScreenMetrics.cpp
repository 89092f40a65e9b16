#include "shell/ScreenMetrics.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "services/DesignSize.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

void FitScreenToFrame(ImageScale scale) {
    engine::Director& director = engine::Director::instance();
    engine::GLView& view = *director.glView();
    view.setDesignResolution(kDesignSize);
    // The visible area is kept from the first time a screen asks; a new fit asks again.
    VisibleRect::forget();

    // The part of the frame the game is drawn in: the frame itself, or on a portrait frame the
    // landscape band the view letterboxes the game into.
    const engine::Size visible = view.visibleSize();
    const engine::Size frame{visible.width * view.scale(), visible.height * view.scale()};
    clsMain::SetScreenSize(frame);
    clsMain::SetScreenWidth(frame.width);
    clsMain::SetScreenHeight(frame.height);
    const bool followFrame = scale == ImageScale::FollowFrame;
    const float scaleW = followFrame ? frame.width / kDesignSize.width : 1.f;
    const float scaleH = followFrame ? frame.height / kDesignSize.height : 1.f;
    director.setContentScaleFactor(scaleH);
    clsMain::SetCurrentScaleWidth(scaleW);
    clsMain::SetCurrentScaleHeight(scaleH);
}
