-- Every entry and step raises an error.
function qrl_chip_start(m, gb) error("start fails") end
function qrl_chip_resume(m, gb) error("resume fails") end
function qrl_chip_hibernate(m, gb) error("hibernate fails") end
function qrl_chip_stop(m, gb) error("stop fails") end
function qrl_chip_destroy(m, gb) error("destroy fails") end
function qrl_chip0000(m, gb) error("step fails") end
