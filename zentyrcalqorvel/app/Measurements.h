#pragma once
// The sensor wrapper behind globals.gmeasure. Making it opens no sensor; the analysis
// engine's wrapper takes this place and opens it in Init when a run starts.
namespace zentyr::qorvel {

class Measurements {
public:
    virtual ~Measurements() = default;
};

}  // namespace zentyr::qorvel
