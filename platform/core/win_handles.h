#pragma once
// Handle types. Each names an object of the layer that owns it; the structs are
// completed in their modules (windows in platform/wnd, device contexts and GDI
// objects in platform/gdi). A bitmap, font, palette or brush handle converts to
// HGDIOBJ the way SelectObject and DeleteObject take it, once the module's
// header that completes the struct is included.

struct WindowHandle;
using HWND = WindowHandle*;

struct DeviceContext;
using HDC = DeviceContext*;

struct GdiObject;
using HGDIOBJ = GdiObject*;
struct GdiBitmap;
using HBITMAP = GdiBitmap*;
struct GdiFont;
using HFONT = GdiFont*;
struct GdiPalette;
using HPALETTE = GdiPalette*;
struct GdiBrush;
using HBRUSH = GdiBrush*;

// The program's own module; resources are found by name, so one value serves.
struct ModuleInstance;
using HINSTANCE = ModuleInstance*;
using HMODULE = HINSTANCE;

struct CursorHandle;
using HCURSOR = CursorHandle*;
struct IconHandle;
using HICON = IconHandle*;
struct MenuHandle;
using HMENU = MenuHandle*;

using HANDLE = void*;
using HGLOBAL = HANDLE;
