// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.hpp"

#include "book/composer.hpp"
#include "ui/script_font.hpp"
#include "ui_Unit1.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <chrono>
#include <cstdint>

TForm1* Form1 = nullptr;

namespace {

QString VerseText(const book::Row& row) {
    return QString::fromLatin1(row.verse.data(), static_cast<qsizetype>(row.verse.size()));
}

QString NumberText(const book::Row& row) {
    return QString::number(row.pageNumber);
}

void RenderUncut(TForm1& form, const book::View& view) {
    if (view.pageButtons == book::PageButtons::Shown) {
        form.ButtonNext->SetVisible(true);
        form.ButtonBack->SetVisible(true);
    }
    form.MemoSonnet->Lines().Clear();
    form.MemoPage->Lines().Clear();
    for (const book::Row& row : view.rows) {
        form.MemoSonnet->Lines().Append(VerseText(row));
        form.MemoPage->Lines().Append(NumberText(row));
    }
}

void RenderCut(TForm1& form, const book::View& view) {
    form.MemoPage->Lines().Clear();
    form.MemoSonnet->Lines().Clear();
    form.ButtonNext->SetVisible(false);
    form.ButtonBack->SetVisible(false);
    for (const book::Row& row : view.rows) {
        form.MemoPage->Lines().Append(NumberText(row));
        form.MemoSonnet->Lines().Append(VerseText(row));
    }
}

// Writes what the composer decided into the two panes and applies its page-button instruction.
void Render(TForm1& form, const book::View& view) {
    if (view.pageButtons == book::PageButtons::Hidden) {
        RenderCut(form, view);
    } else {
        RenderUncut(form, view);
    }
}

// The icon's paintings are built into the program as bare pixels. Read from PNG files, by name or
// from memory, they would send the toolkit through its image-format plugin folder (and through
// its icon-engine folder for a name), loading every format plugin and the libraries behind them
// before the first frame, only to settle on the PNG reader it has built in.
QPixmap BuiltInPainting(const QString& resource, int side) {
    const QByteArray pixels = QResource(resource).uncompressedData();
    if (pixels.size() != qsizetype{4} * side * side) {
        return {};
    }
    // A QImage over the bytes only borrows them; the copy owns its pixels beyond this function.
    const QImage borrowed(reinterpret_cast<const uchar*>(pixels.constData()), side, side,
                          QImage::Format_RGBA8888);
    return QPixmap::fromImage(borrowed.copy());
}

// 32 pixels for screens of the usual density, 64 so that a screen of twice the density shows the
// icon sharp rather than enlarged.
void SetIcon(QWidget& form) {
    QIcon icon;
    for (const int side : {32, 64}) {
        icon.addPixmap(BuiltInPainting(QStringLiteral(":/ui/loomsong-%1.rgba").arg(side), side));
    }
    form.setWindowIcon(icon);
}

std::uint32_t CalendarSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

} // namespace

TForm1::TForm1(QWidget* owner) : vcl::TForm(owner) {
    InstallScriptFont();
    Ui::TForm1 layout;
    layout.setupUi(this);
    UseBoldStandIn(*this);
    SetIcon(*this);
    MemoSonnet = layout.MemoSonnet;
    ButtonUncutSonnet = layout.ButtonUncutSonnet;
    ButtonNext = layout.ButtonNext;
    ButtonBack = layout.ButtonBack;
    ButtonRandomSonnet = layout.ButtonRandomSonnet;
    MemoPage = layout.MemoPage;
    Timer1 = layout.Timer1;
    Label1 = layout.Label1;
    book::SeedRandomPageSource(CalendarSeconds());
}

void TForm1::ButtonUncutSonnetClick(vcl::TObject* /*Sender*/) {
    Render(*this, book::ShowUncutSonnet());
}

void TForm1::ButtonNextClick(vcl::TObject* /*Sender*/) {
    Render(*this, book::NextPage());
}

void TForm1::ButtonBackClick(vcl::TObject* /*Sender*/) {
    Render(*this, book::PreviousPage());
}

void TForm1::ButtonRandomSonnetClick(vcl::TObject* /*Sender*/) {
    Render(*this, book::ShowRandomCutSonnet());
}

void TForm1::FormShow(vcl::TObject* /*Sender*/) {
    Render(*this, book::ShowUncutSonnet());
}

void TForm1::MemoSonnetClick(vcl::TObject* /*Sender*/) {
    Timer1->SetEnabled(!Timer1->Enabled());
    Label1->SetVisible(Timer1->Enabled());
}

void TForm1::Timer1Timer(vcl::TObject* /*Sender*/) {
    Render(*this, book::ShowRandomCutSonnet());
}
