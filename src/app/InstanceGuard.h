#pragma once
// The instance guard: a named semaphore that lives as long as any instance that created or
// opened it. Its handle is never closed, so the name stays taken while this instance runs.

// True when another instance already holds the guard. A failure to create the semaphore for
// any other reason counts as no other instance.
bool AnotherInstanceRunning();

extern const char kInstanceGuardName[];
