/*
 * Names the colours shared by the texture and screen painters, so a change here recolours the
 * whole pack. They are compile-time constants without any state.
 */
#pragma once

#include "Canvas.h"

// The pack's one flat palette: deep navy panels, teal and coral buttons, sunny yellow accents.
namespace gen::palette {

inline constexpr Color kInk{27, 36, 64};
inline constexpr Color kInkLight{48, 63, 105};
inline constexpr Color kTeal{36, 170, 158};
// The Dark twin of a colour serves as the lip below a button face and as the outline or shade
// beside it.
inline constexpr Color kTealDark{22, 118, 110};
inline constexpr Color kCoral{238, 99, 82};
inline constexpr Color kCoralDark{176, 58, 48};
inline constexpr Color kYellow{255, 204, 60};
inline constexpr Color kYellowDark{204, 146, 20};
inline constexpr Color kCream{250, 246, 235};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kSky{118, 188, 228};
inline constexpr Color kNight{16, 22, 46};
inline constexpr Color kAsphalt{72, 76, 86};
// paintGround scatters the Dark ground colours as flecks over their base.
inline constexpr Color kAsphaltDark{58, 61, 70};
inline constexpr Color kGrass{112, 172, 92};
inline constexpr Color kGrassDark{86, 142, 72};
inline constexpr Color kSand{226, 198, 142};
inline constexpr Color kSandDark{200, 170, 116};
inline constexpr Color kPaving{176, 172, 164};
inline constexpr Color kPavingDark{150, 146, 138};
inline constexpr Color kGlass{64, 96, 130};
// Carries its own alpha, 90 of 255 or about 35 percent, so what lies below shows through.
inline constexpr Color kShadow{0, 0, 0, 90};
inline constexpr Color kCarGreen{60, 178, 98};

}  // namespace gen::palette
