// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/qt_faults.h"

#include <QLibraryInfo>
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
    QVersionNumber since, fixedIn;
};

const Seen kSeen[] = {
    {QtFault::RequestArgumentsTakenOnTrust, {6, 4}, {}},
    {QtFault::RequestsLeftUnanswered, {6, 4}, {}},
    {QtFault::KeysGivenUpAfter100ms, {6, 4}, {}},
    {QtFault::ReadersCacheLeftEmpty, {6, 4}, {}},
    {QtFault::EmbeddedInTheFirstRegistryOnly, {6, 4}, {}},
    {QtFault::StatesNotPassedOn, {6, 4}, {}},
    {QtFault::ScrollAreaChildTakenOnTrust, {6, 4}, {6, 8}},
};

}  // namespace

bool QtVersionHas(QtFault fault) {
    const auto* seen = std::find_if(std::begin(kSeen), std::end(kSeen),
                                    [fault](const Seen& each) { return each.fault == fault; });
    if (seen == std::end(kSeen)) return false;
    const QVersionNumber running = QLibraryInfo::version();
    return running >= seen->since && (seen->fixedIn.isNull() || running < seen->fixedIn);
}

bool QtLeftAsIs() {
    return qEnvironmentVariableIntValue("PRIMZAHLSUCHE_QT_AS_IS") == 1;
}

bool QtHas(QtFault fault) {
    return !QtLeftAsIs() && QtVersionHas(fault);
}

}  // namespace vcl
