#pragma once

#include <QString>
#include <QWidget>

// The layout's verse face, "Script MT Bold", is not free; Dancing Script Bold, built into the
// program, stands in for it.
inline const QString ScriptFontFamily = QStringLiteral("Script MT Bold");

// Registers the built-in face and maps the layout's family to it. False if the face could not be
// loaded; the platform's own choice then stands in.
bool InstallScriptFont();

// Qt maps one family to another but drops the style, and the stand-in family has a regular face
// too: every control of the form that asks for the script face is told to take the bold one.
void UseBoldStandIn(QWidget& form);
