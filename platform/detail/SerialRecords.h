// The records of a session over a serial line (platform/detail/SerialSession.cpp), each
// carried whole and in order by the line's link (platform/detail/SerialLink.h). Little-
// endian, fields without gaps; texts and members as in platform/detail/NetFrames.h (a u8
// byte count and the bytes). The two machines of the line are "this end" and "the other
// end"; the greeting of the link has told each which version the other speaks.
//
//   kQuery    u32 nonce                                       an end looking for a session
//   kAnswer   u32 nonce; guid (16 bytes); text session name;  the host, to a query
//             u8 player count; a text per player name
//   kJoin     guid                                            joiner -> host
//   kWelcome  guid; text session name                         host -> joiner
//   kRefuse   text reason                                     host -> joiner
//   kCreate   text player name                                joiner -> host
//   kYourId   u32 id; u8 count; count x (u32 id; text name)   host -> the joiner's new player
//   kCreated  u32 id; text name                               host -> joined end: the host's
//                                                             player, made after the join
//   kData     u32 receiver (0 all); the message bytes
//   kLeave    (nothing)                                       an end leaves the session, its
//                                                             player with it; a leaving host
//                                                             leaves the host role to the other
#pragma once

#include <cstdint>

namespace platform::detail {

enum SerialRecord : uint8_t {
    kSerialQuery = 1,
    kSerialAnswer = 2,
    kSerialJoin = 3,
    kSerialWelcome = 4,
    kSerialRefuse = 5,
    kSerialCreate = 6,
    kSerialYourId = 7,
    kSerialCreated = 8,
    kSerialData = 9,
    kSerialLeave = 10,
};

} // namespace platform::detail
