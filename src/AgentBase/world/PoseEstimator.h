#ifndef POSE_ESTIMATOR_H
#define POSE_ESTIMATOR_H

#include "math/Matrix3.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"
#include "world/WorldModelRecords.h"

#include <cstddef>
#include <vector>

// The camera's pose from one vision message: a weighted least-squares fit of every landmark
// and every piece of field line the message shows.
//
// The model. A landmark at field position g is seen at m = R^T (g - p) + e in the camera frame,
// R the camera's orientation (camera to field) and p its place. The server scales the distance
// by 1 + N(0, 0.0965 %), turns the horizontal angle by N(0, 0.1225 deg) and the vertical one by
// N(0, 0.148 deg), adds a calibration offset of up to 5 mm per axis and rounds to hundredths.
// So e is Gaussian with standard deviations d * 0.000965 along the line of sight, d * cos(v) *
// 0.1225 deg across it horizontally and d * 0.148 deg vertically (d the distance, v the
// vertical angle), each with a floor of 4 mm for the offset and the rounding. Each end of a
// seen piece of field line is blurred the same way and lies on the field line it belongs to:
// on the ground, on that line's course, anywhere along it (an end is where the view cone cuts
// the line as often as the line's own end). Gravity and the neck may give the camera's up
// direction in its own frame, a prior on R with a standard deviation of its own. The fit
// minimises the sum of the squared residuals, each divided by its standard deviation, which is
// the most likely pose under that noise, by Gauss-Newton steps on a turn of R (in the camera
// frame) and a shift of p, from a closed-form start.
//
// Why this model: a landmark 20 m away is placed ten times less precisely across the line of
// sight than along it, and a line a few metres away far more precisely than either, so every
// measurement counts with its own precision and all of them together average the noise instead
// of three of them deciding alone. Lines near the robot pin height and tilt, which distant
// landmarks standing in one plane (one half of the field) hardly do; a known up direction
// leaves position and heading to the landmarks, so two suffice, and so do two with a line.
// Residuals far beyond the noise mark an outlier: the landmark is left out, and where several
// fits then explain the message alike, the one nearest the pose carried from before is taken.
class PoseEstimator {
public:
  // The server's noise, one standard deviation.
  static constexpr double DistanceSigma = 0.000965; // share of the distance
  static constexpr double HorizontalSigmaDeg = 0.1225;
  static constexpr double VerticalSigmaDeg = 0.148;
  static constexpr double FloorSigma = 0.004; // metres: calibration offset and rounding

  // The field's lines that seen pieces are matched to.
  void setFieldSegments(const std::vector<FieldSegmentT>& segments);
  // Forgets the measurements of the last message.
  void clear();
  // A landmark at `field` seen at `seen` (camera frame).
  void addLandmark(int iId, const Vorn::VecPosition& field, const Vorn::VecPosition& seen);
  // A piece of field line seen from `start` to `end` (camera frame).
  void addLinePiece(const Vorn::VecPosition& start, const Vorn::VecPosition& end);
  // The camera's up direction in its own frame, known to dSigmaDeg.
  void setUpDirection(const Vorn::VecPosition& up, double dSigmaDeg);

  // Fits the pose. `guess` is the pose carried from before (bGuess says whether there is one):
  // it starts the fit where the landmarks alone cannot, and chooses between fits that explain
  // the message equally well. False when the message cannot fix a pose.
  bool estimate(const CameraPoseT& guess, bool bGuess, CameraPoseT& pose);

  // After a successful estimate: the landmarks left out as outliers, the line pieces matched
  // and the fit's standard deviations of position (metres) and turn (degrees).
  const std::vector<int>& rejected() const { return m_Rejected; }
  std::size_t matchedPieces() const;
  double positionSigma() const { return m_PositionSigma; }
  double turnSigmaDeg() const { return m_TurnSigmaDeg; }

private:
  // The fit runs on every vision message, so its inner loops work on plain numbers that the
  // compiler keeps in registers.
  struct Vec3 {
    double x = 0, y = 0, z = 0;
  };
  // A turn as a matrix (camera to field) and its transpose.
  struct Frame {
    double R[3][3];
    double RT[3][3];
  };
  // A measured point in the camera frame with the axes of its noise and their deviations:
  // along the line of sight, across it horizontally, across it vertically.
  struct SeenPoint {
    Vorn::VecPosition at;
    Vec3 p;
    Vec3 axes[3];
    double sigma[3];
  };
  struct Landmark {
    int id;
    Vorn::VecPosition field;
    Vec3 f;
    SeenPoint seen;
  };
  struct LinePiece {
    SeenPoint ends[2];
    int segment = -1; // index of the matched field segment, -1 unmatched
    // 1 / the deviation of each end across its field line and upwards, from the pose it was
    // matched with: the turn changes little in a round, and the deviations less.
    double weights[2][2];
  };
  // A field segment on the ground with its direction, its normal and its length.
  struct Segment {
    Vec3 start, along, across;
    double length;
    double height;
    double low[2], high[2]; // the box around it on the ground
  };
  struct Fit {
    CameraPoseT pose;
    std::vector<bool> use; // landmarks taken into the fit
    bool bUp = true;       // the up direction taken into the fit
    double chi2 = 0;
    bool consistent = false;
  };
  class Normal;

  static SeenPoint seenPoint(const Vorn::VecPosition& at);
  static Frame frameOf(const Vorn::Quaternion& orientation);
  bool explainsRoughly(const CameraPoseT& pose) const;
  bool startPose(const std::vector<bool>& use, const CameraPoseT& guess, bool bGuess,
                 CameraPoseT& start) const;
  bool startFromTriangle(const std::vector<bool>& use, CameraPoseT& start) const;
  bool startFromUp(const std::vector<bool>& use, const Vorn::VecPosition& up,
                   CameraPoseT& start) const;
  // Where a fit starts: from a pose the landmarks give, or from one already near.
  enum StartT { FromLandmarks, FromNearby };
  bool fit(const CameraPoseT& start, const std::vector<bool>& use, bool bUp, Fit& out,
           StartT from = FromLandmarks);
  bool solve(CameraPoseT& pose, const std::vector<bool>& use, bool bUp, bool bLines, int iMaxSteps,
             Normal* last);
  void accumulate(Normal& normal, const CameraPoseT& pose, const std::vector<bool>& use, bool bUp,
                  bool bLines) const;
  void matchLines(const CameraPoseT& pose);
  int matchPiece(const LinePiece& piece, const Frame& frame, const Vec3& position) const;
  // w a field direction, v the same direction in the camera frame.
  static void addAlong(Normal& normal, const Vec3& w, const Vec3& v, double dResidual,
                       double dWeight, const SeenPoint& point);
  static double varianceAlong(const SeenPoint& point, const Vec3& direction);
  double piecesChi2(const CameraPoseT& pose) const;
  void judge(Fit& fit, double dPiecesChi2) const;
  double landmarkChi2(const Landmark& l, const Frame& frame, const Vec3& p) const;
  double pieceChi2(const LinePiece& piece, const Frame& frame, const Vec3& p) const;
  double upChi2(const Frame& frame) const;
  bool chooseWithout(const Fit& all, const CameraPoseT& guess, bool bGuess, Fit& best);

  std::vector<Segment> m_Segments;
  std::vector<Landmark> m_Landmarks;
  std::vector<LinePiece> m_Pieces;
  bool m_HasUp = false;
  Vorn::VecPosition m_Up;
  Vec3 m_UpInCamera;
  double m_UpSigma = 0;
  std::vector<int> m_Rejected;
  double m_PositionSigma = 0;
  double m_TurnSigmaDeg = 0;
};

#endif
