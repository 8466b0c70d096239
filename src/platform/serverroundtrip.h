#pragma once
// Whether the X server has handled the requests the program sent it so
// far (a window's pixels among them), asked without waiting: a request
// the server answers in turn, after all of those, is sent now, and the
// answer looked for when asked.

class ServerRoundTrip
{
public:
    // Sends the request (and everything the program has asked of the
    // server before it) now.
    ServerRoundTrip();
    // An answer not looked for yet is let go.
    ~ServerRoundTrip();
    ServerRoundTrip(const ServerRoundTrip &) = delete;
    ServerRoundTrip &operator=(const ServerRoundTrip &) = delete;

    // True once the server has answered (at once off X, and when the
    // connection failed: no answer will come).
    bool answered();

private:
    unsigned int m_sequence = 0;
    bool m_waiting = false;
};
