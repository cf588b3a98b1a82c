#ifndef TARNVIK_SIM_ROBOTMODEL_H
#define TARNVIK_SIM_ROBOTMODEL_H

#include <string>
#include <vector>

// What the stand-in needs to know of a robot: its joints with their names, kinds and stop
// angles, its sensor names and its mass. Read once per scene path with the project's scene graph.
class RobotModel {
public:
  struct Joint {
    std::string perceptor;
    std::string effector;
    bool universal = false;
    double low[2] = {0.0, 0.0}; // stop angles in degrees, per axis
    double high[2] = {0.0, 0.0};
  };

  std::vector<Joint> joints;
  std::string gyroName;
  std::string accelerometerName;
  std::vector<std::string> footSensors;
  double mass = 0.0;

  // Loads the model as the player does (working folder, then the build-time base folder),
  // binding the arguments to the parameters of a model that declares any.
  bool load(const std::string& strScenePath, const std::vector<std::string>& arguments = {});
  // The path followed by the arguments, as the scene command names the robot.
  static std::string name(const std::string& strScenePath,
                          const std::vector<std::string>& arguments);
  // The index of the joint with this effector name, or -1.
  int findEffector(const std::string& strEffector) const;
};

#endif
