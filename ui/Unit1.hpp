// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vcl/controls.hpp"
#include "vcl/timer.hpp"

#include <QWidget>

// The main window: the verse pane with the page-number pane beside it, the four buttons below,
// and the timer of the automatic mode. Unit1.ui holds its layout and binds the handlers below to
// the controls' events by name.
class TForm1 : public vcl::TForm {
    Q_OBJECT

public: // Filled from the stored layout.
    vcl::TMemo* MemoSonnet = nullptr;
    vcl::TButton* ButtonUncutSonnet = nullptr;
    vcl::TButton* ButtonNext = nullptr;
    vcl::TButton* ButtonBack = nullptr;
    vcl::TButton* ButtonRandomSonnet = nullptr;
    vcl::TMemo* MemoPage = nullptr;
    vcl::TTimer* Timer1 = nullptr;
    vcl::TLabel* Label1 = nullptr;

public slots: // The handlers the stored layout binds by name.
    void ButtonUncutSonnetClick(vcl::TObject* Sender);
    void ButtonNextClick(vcl::TObject* Sender);
    void ButtonBackClick(vcl::TObject* Sender);
    void ButtonRandomSonnetClick(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void MemoSonnetClick(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

public:
    // Builds the form from its stored layout and seeds the random page source from the clock.
    explicit TForm1(QWidget* owner = nullptr);
};

// The one main window, made by the application object.
extern TForm1* Form1;
