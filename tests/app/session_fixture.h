#pragma once

// A main window started by a DocumentSession with scripted dialogs and a scripted event pump,
// in a fresh application folder. Tests prepare the SettingsFile and the WorkingFile before
// calling start().

#include <QFile>
#include <memory>
#include <optional>

#include "app/app_folder.h"
#include "app/document_session.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "document/document_schema.h"
#include "support/gui/scripted_dialogs.h"
#include "support/gui/scripted_event_pump.h"
#include "view/event_pump.h"

namespace qv::test {

inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

class SessionTest : public FreshConfigTest {
protected:
    void TearDown() override {
        session_.reset();
        window_.reset();
        FreshConfigTest::TearDown();
    }

    // Builds the window and runs the start-up sequence, first plot included.
    void start(const std::optional<QString>& argument = std::nullopt) {
        window_ = std::make_unique<MainWindow>(&pump_);
        session_ = std::make_unique<DocumentSession>(*window_, dialogs_);
        session_->Start(argument);
        ProcessEvents();
    }

    QString folder() const { return QString::fromStdString(ApplicationFolder()); }
    QString workingPath() const { return folder() + QStringLiteral("/temp.tmp"); }
    IniFile settingsFile() const { return IniFile(SettingsFilePath(ApplicationFolder())); }
    IniFile workingFile() const { return IniFile(WorkingFilePath(ApplicationFolder())); }
    std::string stored(const IniKey& key) const { return Stored(workingPath().toStdString(), std::string(key.section).c_str(), key.name().c_str()); }

    ScriptedEventPump pump_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DocumentSession> session_;
};

}  // namespace qv::test
