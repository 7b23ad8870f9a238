#pragma once

// The program itself run as a user runs it, for the tests of its command line: the exit status
// and what it wrote on standard error.

#include <utility>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv::testing {

inline std::pair<int, QString> RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QV_APP_PATH), arguments);
    EXPECT_TRUE(program.waitForFinished(30000));
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

}  // namespace qv::testing
