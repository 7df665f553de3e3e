#pragma once

namespace client::platform {
class WorkerContext;
}

namespace client::launcher {

// The update worker, run on a background worker thread (the launcher starts
// it through UpdateWorker). It takes the commands "base", "checkfile" and
// "download" and reports "init", "fail", "begin", "next", "progress" and
// "finish" (message layouts in UpdateWorker.h).
//
// "checkfile" compares the remote manifest with the installed and packaged
// ones and with the copies already in the per-installation folder, and lists
// what must be fetched. "download" fetches the list from the content server,
// a few files at a time, checks each file's CRC-32 against the manifest,
// writes it under a temporary name and renames it into place (a killed
// download leaves the old file or the new one, never a part), and rewrites
// the installed manifest as files arrive. Only when every listed file arrived
// with its CRC, and the installed manifest could be written, does it take the
// remote version and the worker report "finish"; otherwise it reports "fail"
// and keeps the old version, so the next start fetches what is missing.
// The worker's HTTP client holds the client's address rule (https, or a
// plain-http host of "plainHttpHosts") for the content server's address and
// every redirect.
//
// Files are fetched one at a time, in the list's order.
//
// Worker properties (given at start): "plainHttpHosts" (hosts that may be
// reached over plain http: the local test server; every other content server
// must be https), "timeoutMs" (per file, default 60000).
class updatefilesworker {
public:
    static constexpr const char* kName = "updatefilesworker";
    // Registers the worker code under kName (again is harmless).
    static void registerBuiltin();
    static void run(platform::WorkerContext& ctx);
};

} // namespace client::launcher
