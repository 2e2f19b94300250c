/*
 * Holds the help page's text as compile-time constants: a fixed table of lines and the text row
 * where the first one goes, so the two together place the whole page.
 */
#pragma once
// The help page's lines, in code page 437; line k stands on text row k + 1.

#include <array>
#include <string_view>

namespace editor {

constexpr int help_first_row = 2;

// A hex escape takes in every hex digit that follows it, so a literal is split where the next
// letter is b or c: "\x81" "ckg" keeps the c as text. The size is fixed, so a new line needs 23
// raised.
constexpr std::array<std::string_view, 23> help_texts = {
    "A N L E I T U N G",
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
    "",
    "<RETURN>....Punkt an Cursorposition setzen",
    "<SPACE>.....Punkt an Cursorposition l\x94schen",
    "<F1>........Anleitung aufrufen",
    "<F2>........Sprite laden",
    "<F3>........Sprite speichern",
    "<F4>........Farbpalette (Vordergrundfarbe \x84ndern)",
    "<F5>........Pinselmodus de-/aktivieren",
    "<F6>........Im ganzen Sprite Farbe unter Cursor",
    "            durch Vordergrundfarbe ersetzen",
    "<F7>........Mit gleicher Farbe umrandeten",
    "            Bereich ausf\x81llen",
    "<F8>........Letzte Aktion r\x81"
    "ckg\x84ngig machen",
    "<F9>........Sprite zentrieren",
    "<F10>.......Sprite in entsprechende Ecke setzen",
    "            (f\x81r mehr Platz an Seiten gegen\x81"
    "ber)",
    "<F11>.......Sprite horizontal spiegeln",
    "<F12>.......Sprite vertikal spiegeln",
    "<POS1>......SPRITE-Editor zur\x81"
    "cksetzen",
    "<ESC>.......R\x81"
    "ckkehr in den Malmodus",
    "<ALT>+<X>...Programm im Malmodus verlassen",
};

}  // namespace editor
