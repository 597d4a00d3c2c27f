// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, up to its first painted frame on Qt's offscreen platform, looks up no
// image-format or icon-engine plugin: the icon is the only picture the window shows, and the
// toolkit can take it without one. Two witnesses watch for a plugin: the toolkit's own reports of
// each plugin folder it scans and each plugin it loads, heard from before the application object
// exists, and the files mapped into the process. The test then asks for the icon by its PNG file,
// the way that sends the toolkit to both folders, to prove that the witnesses see a lookup.

#include "app/entry.hpp"
#include "ui/Unit1.hpp"
#include "vcl/application.hpp"

#include <QEvent>
#include <QIcon>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <array>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 2> PictureFolders = {"/imageformats", "/iconengines"};

bool NamesAPictureFolder(std::string_view text) {
    for (const std::string_view folder : PictureFolders) {
        if (text.find(folder) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// What the toolkit's plugin loader reports: every folder it scans, every file it looks at or
// loads. Other messages go on to the handler that was there before.
// Listens while it exists; the toolkit also reports as it unloads plugins at exit, after the
// reports kept here are gone.
class PluginReports {
public:
    PluginReports() {
        QLoggingCategory::setFilterRules(
            QStringLiteral("qt.core.plugin.*.debug=true\nqt.core.library.debug=true"));
        previous_ = qInstallMessageHandler(Record);
    }
    ~PluginReports() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    PluginReports(const PluginReports&) = delete;
    PluginReports& operator=(const PluginReports&) = delete;

    static std::vector<std::string> OnPictureFolders() {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& report : reports_) {
            if (NamesAPictureFolder(report)) {
                found.push_back(report);
            }
        }
        return found;
    }

    static std::size_t Count() {
        const std::lock_guard lock(mutex_);
        return reports_.size();
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const std::string_view category = context.category != nullptr ? context.category : "";
        if (category.starts_with("qt.core.plugin") || category.starts_with("qt.core.library")) {
            const std::lock_guard lock(mutex_);
            // The first line names the file; what follows is the plugin's metadata.
            reports_.push_back(text.section('\n', 0, 0).toStdString());
        } else if (previous_ != nullptr) {
            previous_(type, context, text);
        }
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::mutex mutex_;
    static inline std::vector<std::string> reports_;
};

// The files from the picture plugin folders that are mapped into this process.
std::set<std::string> MappedPictureFiles() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && NamesAPictureFolder(line)) {
            files.insert(line.substr(path));
        }
    }
    return files;
}

// Closes the main form once its first frame has been painted.
class FirstFrame : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint && watched == Form1) {
            painted = true;
            QTimer::singleShot(0, Form1, [] { Form1->close(); });
        }
        return false;
    }
};

testing::AssertionResult NoneOf(const std::vector<std::string>& found) {
    if (found.empty()) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const std::string& item : found) {
        failure << "\n  " << item;
    }
    return failure;
}

TEST(StartUp, LooksUpNoPicturePluginBeforeItsFirstFrame) {
    FirstFrame firstFrame;
    QCoreApplication::instance()->installEventFilter(&firstFrame);
    // Ends a start-up that never paints, so that the test fails instead of waiting for ever.
    QTimer::singleShot(std::chrono::seconds(30), QCoreApplication::instance(), [] {
        if (Form1 != nullptr) {
            Form1->close();
        }
    });
    app::NameForTheDesktop();
    ASSERT_EQ(app::RunApplication(Form1), app::ExitClosed);
    QCoreApplication::instance()->removeEventFilter(&firstFrame);
    ASSERT_TRUE(firstFrame.painted) << "the window never painted a frame";

    EXPECT_TRUE(NoneOf(PluginReports::OnPictureFolders())) << "picture plugin folders scanned";
    const std::set<std::string> mapped = MappedPictureFiles();
    EXPECT_TRUE(NoneOf({mapped.begin(), mapped.end()})) << "picture plugins loaded";

    // The witnesses see a lookup when there is one: the icon asked for by its file.
    EXPECT_GT(PluginReports::Count(), 0u) << "the plugin loader was not heard at all";
    const QIcon byFile(QStringLiteral(LOOMSONG_ICON_PNG));
    ASSERT_FALSE(byFile.availableSizes().isEmpty()) << LOOMSONG_ICON_PNG;
    std::string reports;
    for (const std::string& report : PluginReports::OnPictureFolders()) {
        reports += report + '\n';
    }
    for (const std::string_view folder : PictureFolders) {
        EXPECT_NE(reports.find(folder), std::string::npos) << folder << " unheard in:\n" << reports;
    }
    EXPECT_FALSE(MappedPictureFiles().empty()) << "no picture plugin mapped after a lookup";
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Before the application object, so that no lookup made while it starts goes unheard.
    const PluginReports listening;
    vcl::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
