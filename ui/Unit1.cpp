#include "ui/Unit1.hpp"

#include "book/composer.hpp"
#include "ui/script_font.hpp"
#include "ui_Unit1.h"

#include <QIcon>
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

// The stored layout names the 32-pixel icon; the 64-pixel painting is added beside it so that a
// screen of twice the density shows the icon sharp rather than enlarged.
void AddDenseIcon(QWidget& form) {
    QIcon icon = form.windowIcon();
    icon.addFile(QStringLiteral(":/ui/loomsong-64.png"), QSize(64, 64));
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
    AddDenseIcon(*this);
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
