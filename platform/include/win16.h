// The classic windowing API of this platform: one include for modules.
#pragma once

#include "win16/types.h"
#if __has_include("win16/kernel.h")
#include "win16/kernel.h"
#endif
#if __has_include("win16/gdi.h")
#include "win16/gdi.h"
#endif
#if __has_include("win16/user.h")
#include "win16/user.h"
#endif
#if __has_include("win16/controls.h")
#include "win16/controls.h"
#endif
#if __has_include("win16/mmsystem.h")
#include "win16/mmsystem.h"
#endif
#if __has_include("win16/lzexpand.h")
#include "win16/lzexpand.h"
#endif
#if __has_include("win16/toolhelp.h")
#include "win16/toolhelp.h"
#endif
