#pragma once
// Hands a session the autoplayer as its second source of input when its
// options ask for --autoplay; the hosts call it before starting the session.
class HostSession;

void attachAutoplay(HostSession& session);
