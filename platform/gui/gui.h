#pragma once
// The whole GUI object model in one include: the classes, the application with its input loop,
// requesters and settings, the back-end interface, and the headless back end with its test
// driver.
//
// A short tour:
// - object.h       Object: attributes (set / set_quiet / user_set / get), notifications to a
//                  return ID or a hook, the tree; the decisions every class shares.
// - attribute.h    the attribute tags and their values.
// - application.h  Application: windows, the return-ID queue (input / wait), requesters,
//                  settings save and load, window positions.
// - window.h       Window, AboutWindow.        group.h   Group, Register, ScrollGroup, Space.
// - text.h, string_gadget.h, button.h (Button, ImageButton, PictureButton, Checkmark),
//   slider.h, choice.h (Cycle, Radio), gauge.h, list.h (List, Listview), popup.h (PopObject,
//   PopFile), colour_adjust.h, text_editor.h, menu.h (MenuStrip, Menu, MenuItem, command keys).
// - drawing_area.h DrawingArea: the custom drawing-area class protocol; input_event.h its events.
// - requester.h, file_pattern.h   what requesters are asked; patterns to globs.
// - text_engine.h  the escapes of label texts.   settings_store.h   where settings live.
// - back_end.h     what a back end implements; headless_back_end.h and test_driver.h for tests.

#include "platform/gui/application.h"
#include "platform/gui/attribute.h"
#include "platform/gui/back_end.h"
#include "platform/gui/button.h"
#include "platform/gui/choice.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/file_pattern.h"
#include "platform/gui/gauge.h"
#include "platform/gui/group.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/input_event.h"
#include "platform/gui/list.h"
#include "platform/gui/menu.h"
#include "platform/gui/object.h"
#include "platform/gui/popup.h"
#include "platform/gui/requester.h"
#include "platform/gui/settings_store.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/test_driver.h"
#include "platform/gui/text.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/text_engine.h"
#include "platform/gui/window.h"
