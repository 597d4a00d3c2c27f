// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/composer.hpp"
#include "book/sonnets.hpp"
#include "tests/support/panes.hpp"
#include "tests/window/gui_test_support.hpp"
#include "tests/window/stored_layout.hpp"
#include "ui/Unit1.hpp"
#include "ui/script_font.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The background of the form and of both panes.
const QColor Parchment(243, 237, 190);

using panes::Lines;
using panes::Verse;

class Form : public testing::Test {
protected:
    // Each test gets a new form, shown and exposed before the test body runs, so that geometry,
    // focus and painting are those of a window on the screen; the unique_ptr destroys the form
    // after the test.
    Form() : form(std::make_unique<TForm1>()) {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ClickVerse() {
        // Point (100, 100) lies inside the verse pane's text area; a left click there is what
        // switches the automatic mode, as the tests below show.
        QTest::mouseClick(form->MemoSonnet->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    }

    // Both panes show page pageNumber as written, with the page buttons as given.
    void ExpectPage(int pageNumber) {
        const QStringList verse = Lines(*form->MemoSonnet);
        const QStringList numbers = Lines(*form->MemoPage);
        // An ASSERT in a helper ends only the helper, and the test carries on from the caller.
        ASSERT_EQ(verse.size(), book::LinesPerSonnet);
        ASSERT_EQ(numbers.size(), book::LinesPerSonnet);
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            EXPECT_EQ(numbers[line], QString::number(pageNumber)) << "line " << line + 1;
            EXPECT_EQ(verse[line], Verse(pageNumber, line)) << "line " << line + 1;
        }
    }

    // Every line comes from the page its number names, at its own position.
    void ExpectCutSonnet() {
        const auto fault = panes::SonnetFault(*form->MemoSonnet, *form->MemoPage);
        // gtest evaluates the streamed message only when the check fails, so fault is dereferenced
        // only when it holds a reason.
        EXPECT_FALSE(fault) << *fault;
        // Page 1 uncut would also pass SonnetFault; the hidden page buttons are what set a cut
        // sonnet apart from it.
        EXPECT_FALSE(form->ButtonNext->Visible());
        EXPECT_FALSE(form->ButtonBack->Visible());
    }

    std::unique_ptr<TForm1> form;
};

// The stored layout

TEST_F(Form, WindowHasItsCaptionSizeColourAndFont) {
    const QString caption = form->windowTitle();
    // Fifty-two spaces stand between the two halves of the caption.
    const QString blanks(52, ' ');
    EXPECT_EQ(caption, "LOOMSONG by Tindrum" + blanks + "Revised 2/20/2011a by Marranet");
    EXPECT_EQ(form->size(), StoredFormSize);
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->palette().color(QPalette::Window), Parchment);
    EXPECT_EQ(form->font().families().value(0), "Tahoma");
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->font().bold() || form->font().italic());
    EXPECT_TRUE(form->windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(Form, ControlsStandWhereTheLayoutPutsThem) {
    // Every placement names a control by its object name; its geometry and its visibility inside
    // the form must match the layout exactly. For buttons and labels the caption must match too.
    for (const Placement& c : StoredLayout) {
        const auto* const control = form->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        EXPECT_EQ(control->isVisibleTo(form.get()), c.visible) << c.name;
        if (const auto* const button = qobject_cast<const QPushButton*>(control)) {
            EXPECT_EQ(button->text(), c.caption) << c.name;
            // No button is a default button, so Return goes only to the focused button.
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << c.name;
            EXPECT_EQ(button->font().pixelSize(), 11) << c.name << " in the form's font";
        }
        if (const auto* const label = qobject_cast<const QLabel*>(control)) {
            EXPECT_EQ(label->text(), c.caption) << c.name;
            EXPECT_FALSE(label->autoFillBackground()) << c.name << " on the form's background";
        }
    }
    EXPECT_FALSE(form->Timer1->Enabled());
    // The interval is in milliseconds, so one tick every seventy seconds once the mode is on.
    EXPECT_EQ(form->Timer1->Interval(), 70000);
}

TEST_F(Form, MemosAreBorderlessReadOnlyWrappingPanesInTheScriptFace) {
    const struct {
        vcl::TMemo* memo;
        QColor ink;
    } cases[] = {
        {form->MemoSonnet, QColor(0, 0, 0)},
        {form->MemoPage, QColor(192, 192, 192)},
    };
    for (const auto& c : cases) {
        const std::string name = c.memo->objectName().toStdString();
        EXPECT_TRUE(c.memo->isReadOnly()) << name;
        EXPECT_EQ(c.memo->frameShape(), QFrame::NoFrame) << name;
        EXPECT_EQ(c.memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
        EXPECT_EQ(c.memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
        EXPECT_EQ(c.memo->lineWrapMode(), QPlainTextEdit::WidgetWidth) << name;
        EXPECT_TRUE(c.memo->tabChangesFocus()) << name;
        EXPECT_EQ(c.memo->palette().color(QPalette::Base), Parchment) << name;
        EXPECT_EQ(c.memo->palette().color(QPalette::Text), c.ink) << name;
        // The font asks for the script family by name, and QFontInfo shows that it resolves to
        // Dancing Script Bold at the same pixel size.
        EXPECT_EQ(c.memo->font().families().value(0), "Script MT Bold") << name;
        EXPECT_EQ(c.memo->font().pixelSize(), 27) << name;
        const QFontInfo face(c.memo->font());
        EXPECT_EQ(face.family(), "Dancing Script") << name;
        EXPECT_EQ(face.styleName(), "Bold") << name;
        EXPECT_EQ(face.pixelSize(), 27) << name;
    }
}

TEST_F(Form, ScriptFaceComesFromWhereTheBuildTakesIt) {
    // The font resource is in the program only when the build embeds the face.
    EXPECT_EQ(QFile::exists(":/ui/fonts/DancingScript-Bold.otf"),
              ThisBuildsScriptFace == ScriptFaceSource::BuiltIn);
    EXPECT_TRUE(InstallScriptFont());
    // After installing, the script family must have exactly one substitute, compared without
    // regard to case.
    const QStringList standIns = QFont::substitutes(ScriptFontFamily);
    ASSERT_EQ(standIns.size(), 1);
    EXPECT_EQ(standIns[0].compare("Dancing Script", Qt::CaseInsensitive), 0)
        << standIns[0].toStdString();
}

TEST_F(Form, ResizingMovesAndStretchesNothing) {
    const QRect verse = form->MemoSonnet->geometry();
    const QRect random = form->ButtonRandomSonnet->geometry();
    // The window grows and shrinks freely, but no layout manages the controls, so their geometry
    // stays as stored.
    form->resize(1000, 800);
    EXPECT_EQ(form->size(), QSize(1000, 800)) << "the window is resizable";
    form->resize(500, 400);
    EXPECT_EQ(form->MemoSonnet->geometry(), verse);
    EXPECT_EQ(form->ButtonRandomSonnet->geometry(), random);
}

TEST_F(Form, TabRunsThroughTheVisibleControlsInOrder) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The verse pane holds the focus from the first show.
    EXPECT_EQ(QApplication::focusWidget(), form->MemoSonnet) << "the verse pane has the focus";
    const std::vector<QWidget*> expected = {form->ButtonUncutSonnet, form->ButtonNext,
                                            form->ButtonBack,        form->ButtonRandomSonnet,
                                            form->MemoPage,          form->MemoSonnet};
    for (QWidget* const next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // A cut sonnet hides Next and Back, so from the verse pane two Tabs reach Uncut Sonnet and
    // then Random Cut Sonnet.
    Click(form->ButtonRandomSonnet);
    form->MemoSonnet->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ButtonRandomSonnet)
        << "hidden buttons are skipped";
}

TEST_F(Form, ReturnAndEnterPressTheFocusedButton) {
    const struct {
        vcl::TButton* button;
        Qt::Key key;
        int page; // the uncut page shown afterwards, or 0 for a cut sonnet
    } cases[] = {
        {form->ButtonNext, Qt::Key_Return, 2},
        {form->ButtonBack, Qt::Key_Enter, 1},
        {form->ButtonRandomSonnet, Qt::Key_Return, 0},
        {form->ButtonUncutSonnet, Qt::Key_Enter, 1},
    };
    // The cases run one after another on the same form, so each page follows from the one before:
    // Next from page 1 gives 2, Back gives 1, Random gives a cut sonnet, and Uncut gives 1.
    for (const auto& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        QSignalSpy clicks(c.button, &vcl::TButton::OnClick);
        c.button->setFocus();
        QTest::keyClick(c.button, c.key);
        // One key gives exactly one OnClick.
        ASSERT_EQ(clicks.count(), 1) << name;
        if (c.page == 0) {
            ExpectCutSonnet();
        } else {
            ExpectPage(c.page);
        }
    }
}

TEST_F(Form, EscapeDoesNothing) {
    // Turning to page 2 first makes any reset to page 1 show up.
    Click(form->ButtonNext);
    const QString verse = form->MemoSonnet->toPlainText();
    for (QWidget* const control : std::initializer_list<QWidget*>{
             form->MemoSonnet, form->ButtonUncutSonnet, form->ButtonNext, form->ButtonBack,
             form->ButtonRandomSonnet, form->MemoPage}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        // Escape neither moves the focus nor closes the window, and neither turns the page nor
        // starts the timer.
        EXPECT_EQ(form->focusWidget(), control) << control->objectName().toStdString();
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MemoSonnet->toPlainText(), verse);
    ExpectPage(2);
    EXPECT_FALSE(form->Timer1->Enabled());
}

// What a screen reader says

TEST_F(Form, ScreenReadersNameEveryControl) {
    const struct {
        QWidget* control;
        QString name;
        QAccessible::Role role;
    } cases[] = {
        {form->MemoSonnet, "Sonnet", QAccessible::EditableText},
        {form->MemoPage, "Page numbers", QAccessible::EditableText},
        {form->ButtonUncutSonnet, "Uncut Sonnet", QAccessible::Button},
        {form->ButtonNext, "Next Page", QAccessible::Button},
        {form->ButtonBack, "Previous Page", QAccessible::Button},
        {form->ButtonRandomSonnet, "Random Cut Sonnet", QAccessible::Button},
        {form->Label1, "timer", QAccessible::StaticText},
    };
    for (const auto& c : cases) {
        const std::string name = c.control->objectName().toStdString();
        QAccessibleInterface* const reader = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(reader, nullptr) << name;
        EXPECT_EQ(reader->text(QAccessible::Name), c.name) << name;
        EXPECT_EQ(reader->role(), c.role) << name;
        // The label is hidden on the first show, so it is the one control reported as invisible.
        EXPECT_EQ(reader->state().invisible, !c.control->isVisible()) << name;
    }
}

TEST_F(Form, ScreenReadersReadTheShownVerseAndPageNumbers) {
    // After a cut sonnet, what a screen reader gets must be the text the pane shows.
    Click(form->ButtonRandomSonnet);
    for (vcl::TMemo* const memo : {form->MemoSonnet, form->MemoPage}) {
        const std::string name = memo->objectName().toStdString();
        QAccessibleInterface* const reader = QAccessible::queryAccessibleInterface(memo);
        ASSERT_NE(reader, nullptr) << name;
        EXPECT_TRUE(reader->state().readOnly) << name;
        QAccessibleTextInterface* const text = reader->textInterface();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text(0, text->characterCount()), memo->toPlainText()) << name;
    }
    const QAccessibleInterface* const next =
        QAccessible::queryAccessibleInterface(form->ButtonNext);
    EXPECT_TRUE(next->state().invisible) << "a hidden page button is not announced";
}

// What the handlers show

TEST_F(Form, FirstShowIsPageOneWithButtonsShownAndTheModeOff) {
    ExpectPage(1);
    EXPECT_TRUE(form->ButtonNext->Visible());
    EXPECT_TRUE(form->ButtonBack->Visible());
    EXPECT_FALSE(form->Label1->Visible());
    EXPECT_FALSE(form->Timer1->Enabled());
}

// Only a show of the form is a show: a restore from minimised is the window system's, and must
// not throw the reader back to page 1.
TEST_F(Form, RestoringFromMinimisedKeepsThePage) {
    Click(form->ButtonNext);
    Click(form->ButtonNext);
    ExpectPage(3);
    // The spy counts OnShow from here on; processEvents delivers each change of window state
    // before it is checked.
    const QSignalSpy shows(form.get(), &vcl::TForm::OnShow);
    form->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_TRUE(form->isMinimized());
    form->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    ASSERT_FALSE(form->isMinimized());
    EXPECT_EQ(shows.count(), 0);
    ExpectPage(3);
}

TEST_F(Form, PagesTurnUpToTenAndBackToOneAndStopThere) {
    // Next beyond the last page and Back before page 1 leave the page where it is.
    for (int page = 2; page <= book::PageCount; ++page) {
        Click(form->ButtonNext);
        ExpectPage(page);
    }
    Click(form->ButtonNext);
    ExpectPage(book::PageCount);
    for (int page = book::PageCount - 1; page >= 1; --page) {
        Click(form->ButtonBack);
        ExpectPage(page);
    }
    Click(form->ButtonBack);
    ExpectPage(1);
}

TEST_F(Form, UncutSonnetReturnsToPageOne) {
    // Six turns from page 1 reach page 7.
    for (int turn = 0; turn < 6; ++turn) {
        Click(form->ButtonNext);
    }
    ExpectPage(7);
    Click(form->ButtonUncutSonnet);
    ExpectPage(1);
}

TEST_F(Form, CutSonnetHidesThePageButtonsUntilUncutSonnet) {
    // A fixed seed makes the cut sonnet the same on every run.
    book::SeedRandomPageSource(20110220);
    Click(form->ButtonRandomSonnet);
    ExpectCutSonnet();
    Click(form->ButtonUncutSonnet);
    ExpectPage(1);
    EXPECT_TRUE(form->ButtonNext->Visible());
    EXPECT_TRUE(form->ButtonBack->Visible());
}

TEST_F(Form, CutSonnetTakesItsPagesFromTheRandomSource) {
    book::SeedRandomPageSource(7);
    QStringList expected;
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        // DrawPage gives a 0-based index and the pane shows it 1-based. Reseeding with the same
        // value must then give the same fourteen numbers, which holds only if the button draws one
        // page per line, in line order, from this source.
        expected << QString::number(book::DrawPage() + 1);
    }
    book::SeedRandomPageSource(7);
    Click(form->ButtonRandomSonnet);
    EXPECT_EQ(Lines(*form->MemoPage), expected);
}

TEST_F(Form, ClickOnTheVerseSwitchesTheAutomaticModeOnAndOff) {
    ClickVerse();
    // Turning the mode on starts the timer and shows the label at its place, wide enough for its
    // text.
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_TRUE(form->Label1->Visible());
    EXPECT_EQ(form->Label1->pos(), QPoint(736, 616));
    EXPECT_GE(form->Label1->width(), form->Label1->fontMetrics().horizontalAdvance("timer"))
        << "the label holds its whole text";
    Click(form->ButtonUncutSonnet);
    EXPECT_TRUE(form->Timer1->Enabled()) << "Uncut Sonnet does not stop the timer";
    ClickVerse();
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Label1->Visible());
    // The interval is seventy seconds and no tick came, so Uncut Sonnet's page 1 is still shown.
    ExpectPage(1);
}

TEST_F(Form, DoubleClickOnTheVerseSwitchesTheModeOnce) {
    // The two clicks of a double click switch the mode once, leaving it on.
    DoubleClick(form->MemoSonnet->viewport(), QPoint(100, 100));
    EXPECT_TRUE(form->Timer1->Enabled());
    QTest::mouseClick(form->MemoSonnet->viewport(), Qt::RightButton, {}, QPoint(100, 100));
    QTest::keyClick(form->MemoSonnet, Qt::Key_Return);
    EXPECT_TRUE(form->Timer1->Enabled()) << "right clicks and keys do not count";
}

TEST_F(Form, ClickOnThePagePaneOnlyMovesTheFocus) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(form->MemoPage->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // The page pane takes the focus but does not switch the mode; the later click on the verse
    // switches it on, and no tick has come yet.
    EXPECT_EQ(QApplication::focusWidget(), form->MemoPage);
    EXPECT_FALSE(form->Timer1->Enabled());
    ClickVerse();
    EXPECT_EQ(QApplication::focusWidget(), form->MemoSonnet) << "a click focuses the verse";
    ExpectPage(1);
}

TEST_F(Form, EachTickMakesANewCutSonnetWhileTheModeIsOn) {
    // A short interval so that a tick comes well within the wait below.
    form->Timer1->SetInterval(100);
    QSignalSpy ticks(form->Timer1, &vcl::TTimer::OnTimer);
    ClickVerse();
    // Turning the mode on does not change the page at once; only a tick does.
    ExpectPage(1);
    ASSERT_TRUE(ticks.wait(2000));
    ExpectCutSonnet();
    ClickVerse();
    const QString shown = form->MemoSonnet->toPlainText();
    // Three intervals' worth of waiting after the mode is off, with no new tick and no new text.
    QTest::qWait(300);
    EXPECT_EQ(ticks.count(), 1) << "no tick once the mode is off";
    EXPECT_EQ(form->MemoSonnet->toPlainText(), shown);
}

// The form seeds the random source from the calendar clock when it is made, so that every launch
// shows its own series of cut sonnets.
TEST(FormConstruction, SeedsTheRandomSourceFromTheClock) {
    const auto seconds = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // Whole seconds since the epoch, cut to 32 bits, give the values the form could have
        // seeded with.
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::seconds>(now).count());
    };
    const auto series = [] {
        std::vector<book::PageIndex> pages;
        for (int draw = 0; draw < 3 * book::LinesPerSonnet; ++draw) {
            pages.push_back(book::DrawPage());
        }
        return pages;
    };
    // A form that did not reseed would leave the draws following seed 1 instead of a second on the
    // clock.
    book::SeedRandomPageSource(1);
    const std::uint32_t before = seconds();
    const TForm1 form;
    const std::uint32_t after = seconds();
    const auto drawn = series();
    bool seededInBetween = false;
    // The form was made between before and after, so one of these seconds, usually one or two of
    // them, must give the same forty-two draws again.
    for (std::uint32_t second = before; second <= after; ++second) {
        book::SeedRandomPageSource(second);
        seededInBetween = seededInBetween || series() == drawn;
    }
    EXPECT_TRUE(seededInBetween) << "the pages drawn after making the form do not follow a seed "
                                    "from the clock between "
                                 << before << " and " << after << " seconds";
}

TEST_F(Form, FocusedPageButtonHiddenByATickLeavesTheFocusWithTheWindow) {
    const struct {
        vcl::TButton* button;
        // Next is two Tabs from the verse pane and Back is three, while both are shown.
        int tabs; // from the verse pane
    } cases[] = {{form->ButtonNext, 2}, {form->ButtonBack, 3}};
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::vector<vcl::TButton*> buttons = {form->ButtonUncutSonnet, form->ButtonNext,
                                                form->ButtonBack, form->ButtonRandomSonnet};
    for (const auto& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        // Each case starts afresh: Uncut Sonnet shows page 1 with both page buttons, and a click
        // on the verse turns the mode on.
        Click(form->ButtonUncutSonnet);
        ClickVerse();
        ASSERT_TRUE(form->Timer1->Enabled()) << name;
        form->Timer1->SetInterval(100);
        for (int tab = 0; tab < c.tabs; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), c.button) << name;

        QSignalSpy ticks(form->Timer1, &vcl::TTimer::OnTimer);
        ASSERT_TRUE(ticks.wait(2000)) << name;
        // The long interval again, so that no second tick changes the panes while they are
        // checked.
        form->Timer1->SetInterval(70000);
        ExpectCutSonnet();
        // Once the tick hides the focused button, the focus rests on the form itself and not on
        // another control.
        EXPECT_EQ(QApplication::focusWidget(), form.get()) << name;

        // A QSignalSpy is a QObject and cannot be copied, so each spy is held through a pointer.
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (vcl::TButton* const button : buttons) {
            clicks.push_back(std::make_unique<QSignalSpy>(button, &vcl::TButton::OnClick));
        }
        const QString shown = form->MemoSonnet->toPlainText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(clicks[i]->count(), 0)
                << name << ": Return pressed " << buttons[i]->objectName().toStdString();
        }
        EXPECT_EQ(form->MemoSonnet->toPlainText(), shown) << name;

        // From the form itself, Tab starts the chain over at the verse pane, and the click on the
        // verse turns the mode off for the next case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->MemoSonnet) << name << ": Tab starts over";
        ClickVerse();
        ASSERT_FALSE(form->Timer1->Enabled()) << name;
    }
}

// How many of the pane's pixels, as the screen would show them, are in the given colour.
int PixelsIn(vcl::TMemo& memo, const QColor& colour) {
    // grab paints the pane as it would look on screen. RGB32 makes pixel() give opaque values that
    // compare straight with colour.rgb().
    const QImage image = memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

TEST_F(Form, PanesShowTheirSelectionOnlyWhileFocused) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The highlights the platform would paint a selection in, focused or not.
    const QColor focused = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QColor unfocused = QApplication::palette().color(QPalette::Inactive, QPalette::Highlight);
    for (vcl::TMemo* const memo : {form->MemoSonnet, form->MemoPage}) {
        const std::string name = memo->objectName().toStdString();
        memo->setFocus();
        memo->selectAll();
        // Taking the focus away keeps the selection, but neither the active nor the inactive
        // highlight may be painted; taking the focus back paints it again.
        EXPECT_GT(PixelsIn(*memo, focused), 100) << name << ": the selection is not shown";
        QTest::keyClick(memo, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), memo) << name;
        EXPECT_TRUE(memo->textCursor().hasSelection()) << name << " keeps its selection";
        EXPECT_EQ(PixelsIn(*memo, focused) + PixelsIn(*memo, unfocused), 0)
            << name << ": the selection shows without the focus";
        memo->setFocus();
        EXPECT_GT(PixelsIn(*memo, focused), 100)
            << name << ": the selection is back with the focus";
    }
}

TEST_F(Form, PressAndReleaseOnSelectedVerseIsAClick) {
    QWidget* const verse = form->MemoSonnet->viewport();
    QTextCursor third(form->MemoSonnet->document());
    // The press lands inside the selected text, three characters in, and the release lands 80
    // pixels to the right.
    third.setPosition(3);
    const QPoint press = form->MemoSonnet->cursorRect(third).center();
    const QPoint release = press + QPoint(80, 0);
    for (const bool modeAfter : {true, false}) {
        form->MemoSonnet->selectAll();
        QTest::mousePress(verse, Qt::LeftButton, {}, press);
        // The move carries the left button held down, which makes it a drag across the selection
        // before the release.
        QMouseEvent move(QEvent::MouseMove, release, verse->mapToGlobal(release), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(verse, &move);
        QTest::mouseRelease(verse, Qt::LeftButton, {}, release);
        // The first round turns the mode on and the second turns it off, so a press and release
        // that drags across selected text still counts as one click.
        EXPECT_EQ(form->Timer1->Enabled(), modeAfter);
        EXPECT_EQ(form->Label1->Visible(), modeAfter);
    }
    ExpectPage(1);
}

// The two panes side by side, with the built-in face

QString LongestLine() {
    std::string_view longest;
    for (const book::Page& page : book::Sonnets) {
        for (const std::string_view line : page) {
            // Only length decides, and on a tie std::max keeps the earlier line.
            longest = std::max(longest, line, [](auto a, auto b) { return a.size() < b.size(); });
        }
    }
    return Verse(longest);
}

// Where line k starts, in the form's coordinates.
int LineTop(const TForm1& form, const vcl::TMemo& memo, int line) {
    // The cursor at the start of block line gives that line's top in the pane's text area, which
    // is then mapped into the form.
    const QTextCursor start(memo.document()->findBlockByNumber(line));
    return memo.viewport()->mapTo(&form, memo.cursorRect(start).topLeft()).y();
}

TEST_F(Form, PageNumbersStandLevelWithTheirLinesWithoutWrapOrScroll) {
    // Both panes are filled with fourteen copies of the longest verse line and of the page number
    // "10", and processEvents lets the layout run before anything is measured.
    form->MemoSonnet->Lines().Clear();
    form->MemoPage->Lines().Clear();
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        form->MemoSonnet->Lines().Append(LongestLine());
        form->MemoPage->Lines().Append("10");
    }
    QApplication::processEvents();
    for (const vcl::TMemo* const memo : {form->MemoSonnet, form->MemoPage}) {
        const std::string name = memo->objectName().toStdString();
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0) << name << " scrolled";
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0) << name << " scrolled";
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            const QTextBlock block = memo->document()->findBlockByNumber(line);
            EXPECT_EQ(block.layout()->lineCount(), 1) << name << " wraps line " << line + 1;
        }
        // The distance from the pane's top to where block LinesPerSonnet starts must fit inside
        // the pane's height, so every line is shown without scrolling.
        const int lastBottom =
            LineTop(*form, *memo, book::LinesPerSonnet) - memo->mapTo(form.get(), QPoint(0, 0)).y();
        EXPECT_LE(lastBottom, memo->height()) << name << " does not show all its lines";
    }
    const QFontMetrics metrics(form->MemoPage->font());
    // The text's room is the text area's width less the document margin on each side.
    const int room = form->MemoPage->viewport()->width() -
                     2 * static_cast<int>(form->MemoPage->document()->documentMargin());
    EXPECT_LE(metrics.horizontalAdvance("10"), room) << "\"10\" does not fit its pane";
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        const int verseTop = LineTop(*form, *form->MemoSonnet, line);
        const int numberTop = LineTop(*form, *form->MemoPage, line);
        // Each page number's top lies within two pixels of the top of its verse line.
        EXPECT_LE(std::abs(verseTop - numberTop), 2) << "line " << line + 1;
    }
}

} // namespace
