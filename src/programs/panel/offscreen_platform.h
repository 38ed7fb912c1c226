#pragma once
// No display for a program that runs unattended: the toolkit's offscreen platform.

namespace vfd {

// Chooses the offscreen platform for the application object made after this call (an
// explicit -platform still wins). Needs no display, nor the desktop's session.
void SelectOffscreenPlatform();

}  // namespace vfd
