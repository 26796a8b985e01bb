#pragma once

namespace engines {

// Makes the web engine draw its pages in software, without an OpenGL context shared with the
// program: the program then starts without making one (on a machine without a graphics card that
// means loading a software OpenGL driver, about a second). Called once, when the module is
// loaded, before the first page view exists.
void DrawPagesInSoftware();

}  // namespace engines
