#pragma once
// The flag word of a build request, and how a request ended.
using BuildFlags = unsigned;

namespace BuildFlag {
constexpr BuildFlags Clean = 0x1;
constexpr BuildFlags Rebuild = 0x2;
constexpr BuildFlags NoBuild = 0x4;
constexpr BuildFlags Quiet = 0x8;
constexpr BuildFlags NoChildren = 0x10;
constexpr BuildFlags Analyse = 0x40;
constexpr BuildFlags KeepGoing = 0x80;
constexpr BuildFlags NoAnnouncement = 0x100;
constexpr BuildFlags Export = 0x200;
constexpr BuildFlags NoUnityBuild = 0x400;
constexpr BuildFlags ShowCommandLines = 0x800;
constexpr BuildFlags WholeElements = 0x1000;
constexpr BuildFlags StartJob = 0x2000;
constexpr BuildFlags FinishJob = 0x4000;
constexpr int WeightShift = 16;
} // namespace BuildFlag

namespace BuildResult {
constexpr int UpToDate = 0;
constexpr int Complete = 1;
constexpr int Failed = 2;
constexpr int Terminated = 3;
} // namespace BuildResult
