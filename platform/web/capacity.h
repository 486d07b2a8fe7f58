#pragma once
// web::Capacity: how many HTTP connections and sessions this process can hold.
//
// A session costs a thread and a few descriptors; a process that starts one
// more than its limits allow does not fail that one session, it aborts with
// every session in it (an event loop that cannot get its wake-up descriptor).
// So the caps come from the limits: the open-file limit is raised to its hard
// limit once at start, what the process keeps for itself is set aside, HTTP
// connections get at most a quarter of the descriptors left, and the sessions
// what remains, at their settings' cost each. The settings' own caps are
// upper bounds; one client address gets a third of the connections, or its
// setting, but never more than half; and a third of the sessions, or its
// setting (an installation whose clients all come through one address may
// give that address every session).

#include "platform/web/settings.h"

namespace web {

struct ProcessLimits {
    qint64 openFiles = 0; // the open-file limit in force
    qint64 threads = -1;  // threads this process may still start; -1 when nothing limits them
};

// Raises the open-file limit to the hard limit and reads what limits the
// process's threads (the per-user limit, the kernel's, the control group's).
ProcessLimits prepareProcessLimits();

struct Capacity {
    int connections = 0;
    int connectionsPerAddress = 0;
    int sessions = 0;
    int sessionsPerAddress = 0;
};

Capacity capacityFor(const ServerSettings &settings, const ProcessLimits &limits);

// One client address's share of `total`: `setting` when it is set (above 0), but
// never above `ceiling`; else a third. At least one while the total is not 0.
int addressShare(int total, int setting, int ceiling);

} // namespace web
