// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/qt_faults.h"

#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>
#include <QtGlobal>
#include <algorithm>
#include <iterator>

namespace vcl {

namespace {

// Where a fault was seen: from the first version measured to have it, to
// the first measured without it (none: it stays).
struct Seen {
    QtFault fault;
    const char* name;
    QVersionNumber since, fixedIn;
};

const Seen kSeen[] = {
    {QtFault::RequestArgumentsTakenOnTrust, "RequestArgumentsTakenOnTrust", {6, 4}, {}},
    {QtFault::RequestsLeftUnanswered, "RequestsLeftUnanswered", {6, 4}, {}},
    {QtFault::KeysGivenUpAfter100ms, "KeysGivenUpAfter100ms", {6, 4}, {}},
    {QtFault::ReadersCacheLeftEmpty, "ReadersCacheLeftEmpty", {6, 4}, {}},
    {QtFault::EmbeddedInTheFirstRegistryOnly, "EmbeddedInTheFirstRegistryOnly", {6, 4}, {}},
    {QtFault::StatesNotPassedOn, "StatesNotPassedOn", {6, 4}, {}},
};

const Seen* SeenOf(QtFault fault) {
    const auto* seen = std::find_if(std::begin(kSeen), std::end(kSeen),
                                    [fault](const Seen& each) { return each.fault == fault; });
    return seen == std::end(kSeen) ? nullptr : seen;
}

// What PRIMZAHLSUCHE_QT_AS_IS leaves as it is: "1" every fault, else the
// faults it names, parted by commas.
QStringList LeftAsIs() {
    return qEnvironmentVariable("PRIMZAHLSUCHE_QT_AS_IS").split(u',', Qt::SkipEmptyParts);
}

}  // namespace

bool QtVersionHas(QtFault fault) {
    const Seen* seen = SeenOf(fault);
    if (!seen) return false;
    const QVersionNumber running = QLibraryInfo::version();
    return running >= seen->since && (seen->fixedIn.isNull() || running < seen->fixedIn);
}

bool QtLeftAsIs(QtFault fault) {
    const QStringList named = LeftAsIs();
    const Seen* seen = SeenOf(fault);
    return named.contains(QStringLiteral("1")) ||
           (seen && named.contains(QLatin1String(seen->name)));
}

std::vector<QtFault> QtFaultsLeftAsIs() {
    std::vector<QtFault> faults;
    for (const Seen& seen : kSeen)
        if (QtLeftAsIs(seen.fault)) faults.push_back(seen.fault);
    return faults;
}

bool QtHas(QtFault fault) {
    return !QtLeftAsIs(fault) && QtVersionHas(fault);
}

}  // namespace vcl
