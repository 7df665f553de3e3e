#pragma once

namespace client {

// The built-in code of the load worker, run on its own thread: reads files,
// splits texture packs, deletes files, reads sounds and decodes files in the
// container encoding. Every command but "rootpath" is answered with a
// MessageVO carrying the command's file path, so the proxy can pair it;
// result {"ok": false, "error": ...} when the work failed.
//
// Paths: absolute paths are used as given for reading; relative ones are
// looked up in the storage folder first, then in the application folder.
// Writing and deleting happen only inside the storage folder; a path that
// climbs out of it is refused.
class LoadWorkerModule {
public:
    // Registers the worker under LoadWorker::kModuleName (once is enough;
    // again is harmless). The shell calls it at start-up.
    static void registerBuiltin();
};

} // namespace client
