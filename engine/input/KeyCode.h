/*
 * Gives each key and mouse button a fixed number, and lists the same names a second time so that
 * they can be looked up as text. TryParseKeyName leans on both halves: it does arithmetic on the
 * digit values and finds the other keys by their listed names.
 */
#pragma once
// Keyboard keys and mouse buttons. Texts are the enumerator names
// ("A", "Alpha1", "UpArrow", "LeftShift", "Mouse0").

#include <string_view>

#include "engine/text/EnumNames.h"

namespace engine {

// The numbers have gaps (Tab is 9, Clear is 12), so a value is not a position in the list and a
// range of ints is not a range of valid keys.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    // These must stay consecutive, because TryParseKeyName adds the digit to Alpha0. They run from
    // 48 to 57, the ASCII codes of '0' to '9'.
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    // A to Z run from 97 to 122, the ASCII codes of the lower-case letters.
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    // Counts on from 282, so F12 is 293.
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

// Repeats the enumerators by hand in the order of the enum; a key added above has to be added here
// too.
KELVO_ENUM_NAMES(KeyCode, None, Backspace, Tab, Clear, Return, Pause, Escape, Space, Quote, Comma, Minus, Period, Slash,
                 Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Semicolon, Equals,
                 LeftBracket, Backslash, RightBracket, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R,
                 S, T, U, V, W, X, Y, Z, Delete, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6,
                 Keypad7, Keypad8, Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus,
                 KeypadEnter, KeypadEquals, UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp,
                 PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Numlock, CapsLock, ScrollLock,
                 RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, Menu, Mouse0, Mouse1, Mouse2,
                 Mouse3, Mouse4, Mouse5, Mouse6)

// A key by name, ignoring case: the enumerator names, single letters and
// digits ("a", "7"), and the usual words ("space", "esc", "enter", "up",
// "shift", "ctrl", "alt"). False for anything else, numbers included.
bool TryParseKeyName(std::string_view name, KeyCode& key);

}  // namespace engine
