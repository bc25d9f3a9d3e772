#pragma once
// Builds that have ended when the call returns, for the script host's "Build" object.
class ScriptBuildWindow;

// Runs the window's build operation to its end while the event loop keeps running; true when the
// build was up to date or completed, false when it failed, was stopped, or never started.
bool buildAndWait(ScriptBuildWindow *window, int operation);
