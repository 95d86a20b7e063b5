#pragma once
// The engine's log in the browser's console: info lines to console.log, warnings to
// console.warn, errors to console.error (where a test or a developer looks for them).
namespace hexweb {

class ConsoleLog {
  public:
    // Replaces the standard-error sink, which the page would show as one kind of line.
    static void Install();
};

}  // namespace hexweb
