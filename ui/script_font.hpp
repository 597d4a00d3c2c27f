// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// The layout's verse face, "Script MT Bold", is not free; Dancing Script Bold stands in for it.
inline const QString ScriptFontFamily = QStringLiteral("Script MT Bold");

// Where the stand-in comes from: a copy built into the program (the default build), or the
// system's fonts, found through its font configuration (a build for a system that ships the face).
enum class ScriptFaceSource { BuiltIn, System };

#if LOOMSONG_BUILT_IN_SCRIPT_FONT
inline constexpr ScriptFaceSource ThisBuildsScriptFace = ScriptFaceSource::BuiltIn;
#else
inline constexpr ScriptFaceSource ThisBuildsScriptFace = ScriptFaceSource::System;
#endif

// The family of the stand-in's bold face from SOURCE, ready for use; empty when it is not there.
QString StandInFamily(ScriptFaceSource source);

// Maps the layout's family to the stand-in, from where this build takes it. False if the face
// could not be had; the platform's own choice then stands in.
bool InstallScriptFont();

// Qt maps one family to another but drops the style, and the stand-in family has a regular face
// too: every control of the form that asks for the script face is told to take the bold one.
void UseBoldStandIn(QWidget& form);
