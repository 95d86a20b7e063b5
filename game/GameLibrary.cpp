// Anchors the game library while its subsystems are being written.
namespace hexgame {
int LibraryVersion() { return 1; }
}  // namespace hexgame
