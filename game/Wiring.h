#pragma once
// Who hears what on the bus: every manager's subscriptions, one line each, in game/Wiring.cpp.
// The lines of one message are in the order its handlers run, and several rules rely on it (the
// snake takes a hit before its view shows it; the battle counts a kill before the cards decide on
// a choice). Windows subscribe themselves while they are open (BaseWindow::InitMsg).
namespace hexgame {

class SoundMgr;

class Wiring {
  public:
    // Start-up, once every manager is initialised (Launch::InitLogic), and a test's reset.
    static void Connect();
    static void Disconnect();

    // The lines of one manager alone, from the same list: a test of that manager without the
    // others. Manager is one of the process-wide managers the list names.
    template <class Manager>
    static void ConnectOnly();
    template <class Manager>
    static void DisconnectOnly();

    // The sound's lines: its component subscribes when it starts, after every manager, so it
    // sounds each message after the managers have acted on it.
    static void Connect(SoundMgr& sound);
    static void Disconnect(SoundMgr& sound);

  private:
    template <class Link>
    static void Managers(const Link& link);
    template <class Link>
    static void Sound(SoundMgr& sound, const Link& link);
};

}  // namespace hexgame
