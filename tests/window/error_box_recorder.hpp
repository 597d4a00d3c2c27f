// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vcl/application.hpp"

#include <QString>
#include <vector>

// Takes the place of the error box for one test and keeps what it would have shown.
class ErrorBoxRecorder {
public:
    struct Box {
        QString title;
        QString text;
    };

    ErrorBoxRecorder() {
        vcl::Application->SetErrorBox([this](const QString& title, const QString& text) {
            boxes.push_back({title, text});
        });
    }
    ~ErrorBoxRecorder() { vcl::Application->SetErrorBox({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    std::vector<Box> boxes;
};
