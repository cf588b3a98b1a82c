#ifndef PERCEPTION_MESSAGE_WRITER_H
#define PERCEPTION_MESSAGE_WRITER_H

#include <string>

// The body of one perception message as a player of a full 11-against-11 match receives it:
// time, game state, gyroscope, accelerometer, the 22 joints of our robot model, both foot
// sensors, and vision of all eight landmarks, the ball, the 21 other players with their body
// parts and the field lines in the camera's view cone. The observer, shirt number `iSelf` of
// team "Solvane", stands at (-3, 1) facing the opponents' goal with its head turned to the right
// and tilted down; its neck's angles and its accelerometer agree with what its camera sees.
namespace PerceptionMessageWriter {
std::string fullMatch(double dTime, int iSelf = 5);

// The body of the simulation server's own sample message with vision and the ball, read from
// the fixtures beside the checkout; empty when they are not there.
std::string serverSample();
} // namespace PerceptionMessageWriter

#endif
