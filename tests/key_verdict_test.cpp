// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the registry's answer for a held key says of it.
#include <gtest/gtest.h>

#include <QDBusError>
#include <QDBusMessage>
#include <string>

#include "vcl/bus/key_relay.h"

namespace {

using vcl::bus::Verdict;

QDBusMessage Call() {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
}

struct AnswerCase {
    const char* what;
    QDBusMessage answer;
    Verdict verdict;
};

class KeyVerdict : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(KeyVerdict, SaysWhoseTheKeyIs) {
    EXPECT_EQ(vcl::bus::VerdictOf(GetParam().answer), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeyVerdict,
    ::testing::Values(
        AnswerCase{"Taken", Call().createReply(true), Verdict::Taken},
        AnswerCase{"NotTaken", Call().createReply(false), Verdict::Declined},
        // The reader was too slow: it may still act on the key.
        AnswerCase{"NoAnswerInTime", Call().createErrorReply(QDBusError::NoReply, "late"),
                   Verdict::Unanswered},
        AnswerCase{"TimedOut", Call().createErrorReply(QDBusError::Timeout, "late"),
                   Verdict::Unanswered},
        // No registry, no reader: the key is the window's, whatever key it is.
        AnswerCase{"NoRegistry", Call().createErrorReply(QDBusError::ServiceUnknown, "gone"),
                   Verdict::Declined},
        AnswerCase{"Disconnected", Call().createErrorReply(QDBusError::Disconnected, "gone"),
                   Verdict::Declined}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
