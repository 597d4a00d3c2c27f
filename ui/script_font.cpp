#include "ui/script_font.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

const QString BuiltInFontFile = QStringLiteral(":/ui/fonts/DancingScript-Bold.otf");
const QString StandInStyle = QStringLiteral("Bold");

bool AsksForScriptFont(const QWidget& widget) {
    return widget.font().families().value(0) == ScriptFontFamily;
}

void UseStandInStyle(QWidget& widget) {
    QFont font = widget.font();
    font.setStyleName(StandInStyle);
    widget.setFont(font);
}

} // namespace

bool InstallScriptFont() {
    if (!QFont::substitutes(ScriptFontFamily).isEmpty()) {
        return true;
    }
    const int id = QFontDatabase::addApplicationFont(BuiltInFontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return false;
    }
    QFont::insertSubstitution(ScriptFontFamily, families.first());
    return true;
}

void UseBoldStandIn(QWidget& form) {
    for (QWidget* const control : form.findChildren<QWidget*>()) {
        if (AsksForScriptFont(*control)) {
            UseStandInStyle(*control);
        }
    }
}
